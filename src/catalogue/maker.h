#pragma once
// Who made the program: texts that several windows show.
#include <QString>

// The maker's web address, shown as the tooltip of the small running dog on the
// menus, the drill windows and the information window.
inline QString makerAddress()
{
    return QStringLiteral("www.zolderlab.example");
}
