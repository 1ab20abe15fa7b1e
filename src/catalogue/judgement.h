#pragma once
// The judgement at the end of a minute: nine bands of scores, each with a text on a
// coloured pencil.
#include "catalogue/exercisekind.h"

#include <QColor>
#include <QString>

struct JudgementBand
{
    int band;           // 1 (best) to 9
    QString text;       // the caption of Lblmemo
    QColor background;  // of Lblmemo
    QColor textColour;  // of Lblmemo
    const char *pencil; // objectName of the pencil picture that is seen
};

// JudgementThresholds and the two sets of limits are in exercisekind.h.

// The band of a score: nine tests in a row, the last that holds decides.
int judgementBand(double score, const JudgementThresholds &limits);

// The row of a band; band2Text is the window's own text for an exact top score.
JudgementBand judgementRow(int band, const QString &band2Text);

// The text of band 2, an exact top score, in the window's spelling.
QString exactTopText(const JudgementRule &rule);

// The judgement of a score by the window's rule: its thresholds and its spelling of
// an exact top score.
JudgementBand judge(double score, const JudgementRule &rule);
