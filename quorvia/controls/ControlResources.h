// The program's pictures by the resource numbers the screens use (button icons, the date
// picker's drop-button bitmaps). They are compiled into the program as Qt resources under
// ":/quorvia/icons/<number>.png" and ":/quorvia/bitmaps/<number>.png".
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qv::controls {

// A null icon or pixmap when the program holds no picture of that number.
QIcon LoadIconResource(int id);
QPixmap LoadBitmapResource(int id);

}  // namespace qv::controls
