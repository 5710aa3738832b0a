#include "editors/editors.h"
#include "base/settings.h"

namespace zelo {

// Stand-in until the printer definition editor is written: it changes nothing.
void PrinterDefinitionEditor() { settings.HelpContext = 9; }

}  // namespace zelo
