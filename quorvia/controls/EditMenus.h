// The two right-click menus of the code fields and of the claim grid's in-cell editor, and the
// command numbers their items carry to the main window's command handling.
#pragma once

#include <QPoint>
#include <memory>

class QMenu;
class QWidget;

namespace qv::controls {

// Menu resources: "Code &Library", separator, "Cu&t", "&Copy ", "&Paste" ...
inline constexpr int kCodeLibraryMenu = 178;
// ... and "Cu&t", "&Copy ", "&Paste" alone.
inline constexpr int kEditMenu = 283;

inline constexpr int kCommandCodeLibrary = 32812;
inline constexpr int kCommandCut = 57635;
inline constexpr int kCommandCopy = 57634;
inline constexpr int kCommandPaste = 57637;

// The popup of the menu (the menu's only submenu, captioned "PopUp"); every item's data is its
// command number. nullptr for a menu number other than the two above.
std::unique_ptr<QMenu> LoadEditPopup(int menuId, QWidget* parent);

// Shows the popup at the screen position and waits for the user. Cut and Copy are offered only
// while the focused edit has a selection, Paste only while it is editable and the clipboard
// holds text, as the main window's own Edit commands are. Returns the chosen command, 0 for none.
int TrackEditPopup(int menuId, QWidget* parent, const QPoint& globalPos);

}  // namespace qv::controls
