// A window over the rows, with Qt.
#include <QWidget>
#include "quorvia/db/Rows.h"
#include "quorvia/ui/Page.h"
