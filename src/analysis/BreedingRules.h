#pragma once
#include "analysis/PedigreeAnalysis.h"
#include "core/Preferences.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// Two choices are equal as the settings file writes them.
bool operator==(const BreedingRuleChoice &a, const BreedingRuleChoice &b);
inline bool operator!=(const BreedingRuleChoice &a, const BreedingRuleChoice &b) { return !(a == b); }

// The breeding rules a mating is checked against: a kennel club's published
// rules (as presets) or the breeder's own limits. Relations are judged over
// the joined dogs (boxes with one key are one dog), so a relation that only
// shows through another box counts.
namespace BreedingRules {

// The numbers are the settings file's and the dialog list's order.
enum RuleSet { None = 0, UnitedKingdom, Netherlands, Norway, Sweden, Custom };
constexpr int kRuleSets = Custom + 1;

// The list's texts: "None", "United Kingdom (The Kennel Club)", ...
QStringList ruleSetNames();

using Choice = BreedingRuleChoice;

// The settings file's forms. Reading takes only what writing gives
// (whole numbers in range; the limit with "." and at most two decimals, up
// to 100); anything else reads as 0.
int ruleSetFromText(const QString &text);
double coiLimitFromText(const QString &text);
int avkFloorFromText(const QString &text);
int closestFromText(const QString &text);
QString coiLimitText(double limit);  // "6.25", "12.5", "5", "0"

// The lines of the analysis window's list: one per rule in force, "OK: rule"
// or "Breaks: rule — reason"; a rule counted over five generations reads
// "Not judged: ..." with three or four in force. COI rules judge the COI over
// the generations in force; their line adds how many boxes are filled when
// fewer than 90% hold a name, and "— counting the ancestors repeated dogs bring: breaks"
// (or "passes") when that figure would give the other verdict. The rules on
// different ancestors and on the closest common ancestor read "Not judged:
// <n> of <m> boxes are empty (rule)" when fewer than 90% of the boxes they
// count hold a name. With no rule chosen, one line saying so.
QStringList check(const Choice &choice, const PedigreeRecord &record, const PedigreeAnalysis::Result &result,
                  const QLocale &locale = QLocale());

// The lines as a block of the analysis's plain text.
QString plainText(const QStringList &lines);

}
