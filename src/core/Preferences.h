#pragma once
#include <QObject>

// The breeding rules a mating is checked against, as chosen: a preset or the
// breeder's own limits (their meaning and checks live with the analysis).
struct BreedingRuleChoice {
    int ruleSet = 0;      // 0: none
    double coiLimit = 0;  // percent, two decimals; 0 = no limit
    int avkFloor = 0;     // percent of different ancestors; 0 = no floor
    int closest = 0;      // n: no common ancestor with a + b below 2n; 0 = none
};

// The user's preferences that the settings file keeps besides the generation
// count: fast export, highlighting of repeated ancestors and the breeding
// rules. The program owns one; the menu marks show it and the commands read
// it. Each setter sends its signal and `chosen`.
class Preferences : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool fastExport() const { return m_fastExport; }
    void setFastExport(bool on);
    bool highlightRepeated() const { return m_highlightRepeated; }
    void setHighlightRepeated(bool on);
    const BreedingRuleChoice &breedingRules() const { return m_breedingRules; }
    void setBreedingRules(const BreedingRuleChoice &rules);

signals:
    void fastExportChanged(bool on);
    void highlightRepeatedChanged(bool on);
    void breedingRulesChanged();
    // Any of them was set.
    void chosen();

private:
    bool m_fastExport = false;
    bool m_highlightRepeated = false;
    BreedingRuleChoice m_breedingRules;
};
