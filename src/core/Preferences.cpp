/*
 * Each setter stores its value and sends its own signal, then chosen, even when the value has not
 * changed.
 */
#include "Preferences.h"

void Preferences::setFastExport(bool on)
{
    m_fastExport = on;
    emit fastExportChanged(on);
    emit chosen();
}

void Preferences::setHighlightRepeated(bool on)
{
    m_highlightRepeated = on;
    emit highlightRepeatedChanged(on);
    emit chosen();
}

void Preferences::setBreedingRules(const BreedingRuleChoice &rules)
{
    m_breedingRules = rules;
    emit breedingRulesChanged();
    emit chosen();
}
