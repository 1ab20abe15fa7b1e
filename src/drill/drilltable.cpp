/*
 * Holds one constant row of settings per drill window, found by the window's name. A row sets how
 * fast the problem falls, when Stop and the answer box change on activation, which judgement
 * limits and spelling the window uses, and where its layout departs from the reference window. The
 * rows live in static storage, so the reference drillSettings returns stays valid for the whole
 * run.
 */
#include "drill/drilltable.h"

#include <array>

namespace {

// name, fall, stop hidden, empty answer, lowered, "dat", tip change,
// height, problem width, dx, dy, clock left, short date, answer top, answer height,
// memo width, pale button, large field
constexpr std::array<DrillSettings, 24> kRows{{
    {"train30", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train40", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train50", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train60", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train70", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train80", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train90", 20, true, false, false, false, false, 6255, 3135, 0, 0, 6960, false, 4920, 795, 4095, false, false},
    {"train100", 20, true, false, false, false, true, 6270, 3015, 0, 120, 6960, false, 4980, 795, 4095, false, false},
    {"mintrain30", 20, true, false, false, true, false, 6270, 3015, 120, 0, 6960, false, 4920, 855, 4095, true, true},
    {"mintrain40", 20, true, false, false, false, false, 6255, 3255, 120, 0, 6960, false, 4920, 855, 3855, false, false},
    {"mintrain50", 20, true, false, false, true, false, 6285, 3015, 120, 0, 6960, false, 4920, 855, 3855, false, false},
    {"mintrain60", 20, true, false, false, true, false, 6285, 2895, 120, 0, 6960, false, 4920, 855, 4095, false, false},
    {"mintrain70", 20, true, false, false, true, false, 6270, 3015, 120, 0, 6960, false, 4920, 855, 3975, false, false},
    {"mintrain80", 20, true, false, false, true, false, 6285, 2775, 0, 0, 6960, false, 4920, 855, 3975, true, false},
    {"mintrain90", 20, true, false, false, true, false, 6285, 2775, 0, 0, 6960, false, 4920, 855, 3975, true, false},
    {"mintrain100", 20, true, false, false, true, false, 6285, 2775, 0, 0, 6960, false, 4920, 855, 3975, true, false},
    {"frmsom10", 30, true, true, false, false, false, 6180, 3975, -360, 0, 6480, true, 4980, 795, 0, false, false},
    {"frmminsom100", 20, true, false, true, true, false, 6300, 3975, 120, 0, 6960, false, 4980, 795, 0, false, false},
    {"teleen", 20, true, false, false, false, false, 6270, 3135, -360, 0, 6480, true, 4980, 795, 0, false, false},
    {"frmminde", 20, true, false, false, false, false, 6270, 2775, 120, 0, 6960, false, 4980, 795, 0, false, false},
    {"frmtene", 20, false, false, false, false, false, 6270, 3375, -360, 0, 6480, true, 4920, 795, 0, false, false},
    {"frmmindt", 20, true, false, false, true, false, 6270, 3135, 120, 0, 6960, false, 4980, 795, 0, false, false},
    {"frmde", 20, true, false, false, false, false, 6270, 3255, -360, 0, 6480, true, 4920, 795, 0, false, false},
    {"frmminsom10", 20, true, true, false, true, false, 6270, 3975, 120, 0, 6960, false, 4980, 795, 0, false, false},
}};

} // namespace

const DrillSettings &drillSettings(const QString &formName)
{
    // Linear search by name; the first row that matches is returned.
    for (const DrillSettings &s : kRows)
        if (formName == QLatin1String(s.formName))
            return s;
    // A name with no row ends the program through qFatal, so callers must pass one of the 24
    // window names.
    qFatal("no settings for drill window %s", qPrintable(formName));
}
