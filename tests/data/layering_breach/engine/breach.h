// An engine header that uses Qt.
#include <QString>
