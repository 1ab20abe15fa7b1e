#pragma once
// What makes the 24 drill windows differ beyond their kind of problem: one row each.
#include <QString>

struct DrillSettings
{
    const char *formName;
    int fallStep;                 // twips per fall tick
    bool stopHiddenOnActivation;  // false: Stop is offered before the first minute
    bool emptyAnswerOnActivation; // the answer box is emptied whenever the window comes back
    bool loweredThresholds;       // the judgement's lower limits
    bool lowerCaseSuper;          // "dat is SUPER" for an exact top score
    bool clearTipChangesText;     // a mouse move over "Oei een fout !" changes the tip
    // Layout, in twips.
    int clientHeight;
    int problemWidth;             // lblvalprobleem
    int rightDx, rightDy;         // offset of the right-hand column
    int clockLeft;                // Frame1
    bool shortDateLabel;          // Lblmoment at 1560, 240, 1230 wide
    int answerTop, answerHeight;  // txtAntwoord
    int memoWidth;                // txtmemohulp
    bool paleKnowButton;          // "ik weet het !" on (128, 255, 128)
    bool largeHundredField;       // frame100veld 5895 x 4455, clipped by the falling area
};

const DrillSettings &drillSettings(const QString &formName);
