#pragma once
// The program needs a graphical display. Where there is none, or where the one that
// is set cannot be reached, it says so in one sentence, with how to run it anyway,
// and ends with status 1. When the display goes away under the running program
// (the X server stops or closes the connection), it says that in one sentence and
// ends with status 1, its last work done.
#include <QString>

namespace display {

// The sentence when no display can be there at all (nothing set, or no X server
// on a local display); empty when a display may be there (or a platform was
// chosen explicitly). program: how the program was started, named in the advice.
QString missing(const QString &program = QStringLiteral("hoofdrekenen"));

// The sentence when the display that is set cannot be reached.
QString unreachable(const QString &program = QStringLiteral("hoofdrekenen"));

// From now until platformReady(), a fatal message of the toolkit (its platform
// cannot connect to the display) ends the program with the sentence above and
// status 1 instead of an abort. What the toolkit says on the way is held back and
// shown by platformReady() only.
void explainPlatformFailure(const QString &program);
void platformReady();

// The sentence when the display went away under the running program.
QString lost();

// From now on, when the X server's connection breaks, the program ends by
// program::endWithoutDisplay with the sentence above. The toolkit tells of the
// broken connection with a warning and then calls exit() at once, which would run
// the destructors of static objects under a toolkit that cannot end in order:
// that warning is where the program hears of it first, on the thread of the
// windows, with nothing torn down yet. Call after platformReady().
void endWhenLost();

} // namespace display
