#pragma once
// The one start of every program of the trainer: the program itself, its
// benchmark and its screenshot tool start the same way, so that they cannot drift
// apart.
#include <QApplication>
#include <memory>

namespace startup {

// In this order: a display that is missing is told in one sentence on standard
// error and nullptr comes back (end with status 1); the application object is
// made, and a display that cannot be reached is told the same way (the process
// ends there with status 1), as is one that goes away later
// (display::endWhenLost); the probe of the first frame is installed when asked
// for (HOOFDREKENEN_FIRST_FRAME); SIGTERM and SIGINT end the program cleanly; the
// names tie the windows to the desktop entry; the look, the faces and the Dutch
// texts are set (application::prepare).
std::unique_ptr<QApplication> application(int &argc, char **argv);

} // namespace startup
