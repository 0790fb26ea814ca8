// The program's pictures by the resource numbers the screens use (button icons, the date
// picker's drop-button bitmaps): Qt resources under ":/quorvia/icons/<number>.png" and
// ":/quorvia/bitmaps/<number>.png", and for the buttons' icons the desktop's icon theme.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::controls {

// A null icon or pixmap when neither the program nor the icon theme has a picture of that number.
QIcon LoadIconResource(int id);
QPixmap LoadBitmapResource(int id);

}  // namespace qv::controls
