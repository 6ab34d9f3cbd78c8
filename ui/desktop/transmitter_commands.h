#pragma once
// The transmitter list's commands in the desktop window: a file imported,
// or the sources of obTransmitterSources.txt downloaded, each merged into
// the list (entries edited by hand kept), saved at once and summed up in a
// message box.
#include <string>
#include <vector>

#include "store/transmitter_db.h"
#include "ui/platform/element_download.h"

class QWidget;

namespace orbilo {

// File > Import Transmitters...: true when the list changed.
bool importTransmittersWithMessages(QWidget* parent, TransmitterDB& db);

// File > Update Transmitters: with the progress dialog, which can cancel
// (the sources read before the cancel are kept). True when the list changed.
bool updateTransmittersWithMessages(QWidget* parent, TransmitterDB& db, const DownloadLimits& limits);

}  // namespace orbilo
