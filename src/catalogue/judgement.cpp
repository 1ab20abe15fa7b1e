/*
 * Turns a minute's score into one of nine judgement bands, and gives that band's text, colours and
 * pencil picture, using the thresholds and spelling of the window's JudgementRule.
 */
#include "catalogue/judgement.h"

int judgementBand(double score, const JudgementThresholds &l)
{
    int band = 0;
    // All nine tests are evaluated and the last that holds wins: with the standard limits 25 gives
    // band 1, 24 band 2, 20 band 4 (below 24 and 21, not below 18) and 5 band 9.
    const bool tests[9] = {score > l.T,  score == l.T, score < l.T,  score < l.L4, score < l.L5,
                           score < l.L6, score < l.L7, score < l.L8, score < l.L9};
    for (int i = 0; i < 9; ++i)
        if (tests[i])
            band = i + 1;
    return band;
}

JudgementBand judgementRow(int band, const QString &band2Text)
{
    const QColor green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0), red(255, 0, 0);
    const QColor black(0, 0, 0), white(255, 255, 255);
    // A band outside 1 to 8, including the 0 that judgementBand gives when no test holds, falls to
    // row 9.
    switch (band) {
    case 1: return {1, QStringLiteral("Dat is SUPER "), green, black, "Imgpotloodgroen"};
    case 2: return {2, band2Text, green, black, "Imgpotloodgroen"};
    case 3: return {3, QStringLiteral("Dat is turbosnel "), blue, white, "Imgpotloodblauw"};
    case 4: return {4, QStringLiteral("Dat is uitstekend "), blue, white, "Imgpotloodblauw"};
    case 5: return {5, QStringLiteral(" Dat is prima"), blue, white, "Imgpotloodblauw"};
    case 6: return {6, QStringLiteral(" Dat is zeer goed"), yellow, black, "Imgpotloodgeel"};
    case 7: return {7, QStringLiteral("Dat gaat al aardig"), yellow, black, "Imgpotloodgeel"};
    case 8: return {8, QStringLiteral(" Nog wat oefenen"), red, white, "Imgpotloodrood"};
    default: return {9, QStringLiteral(" Dat is te traag"), red, white, "Imgpotloodrood"};
    }
}

QString exactTopText(const JudgementRule &rule)
{
    return rule.exactTop == JudgementRule::ExactTop::LowerCase ? QStringLiteral("dat is SUPER")
                                                               : QStringLiteral("Dat is SUPER");
}

JudgementBand judge(double score, const JudgementRule &rule)
{
    return judgementRow(judgementBand(score, thresholdsOf(rule)), exactTopText(rule));
}
