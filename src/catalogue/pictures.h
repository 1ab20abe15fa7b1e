#pragma once
// What the program's pictures show, in the words a screen reader says.
#include <QString>

namespace content {

// What a picture of the set shows, in Dutch ("uil" for the owl); empty for a
// picture without a name.
QString pictureName(const QString &picture);

} // namespace content
