#pragma once
#include "analysis/BreedingRules.h"

#include <QDialog>
#include <memory>

namespace Ui { class BreedingRulesDialog; }

// Chooses the breeding rules the analysis checks a mating against: a
// club's preset or the breeder's own limits (open only for Custom).
class BreedingRulesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BreedingRulesDialog(QWidget *parent = nullptr);
    ~BreedingRulesDialog() override;

    void setChoice(const BreedingRules::Choice &choice);
    BreedingRules::Choice choice() const;

private:
    void enableCustom();

    std::unique_ptr<Ui::BreedingRulesDialog> m_ui;
};
