#pragma once
#include <QString>

namespace display {

// One sentence that says why no window can be opened and how to run the program
// anyway; empty when a display is there (or a platform was chosen explicitly).
QString missing();

} // namespace display
