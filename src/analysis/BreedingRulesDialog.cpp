/*
 * Binds the rules dialog's form to a BreedingRules::Choice: setChoice writes a choice into the
 * combo box and spin boxes, choice reads them back, and enableCustom opens the custom limits only
 * while the combo shows Custom. The combo's items come from ruleSetNames in enum order, so its
 * index is the RuleSet number both ways.
 */
#include "analysis/BreedingRulesDialog.h"

#include "ui_BreedingRulesDialog.h"

#include <QPushButton>

BreedingRulesDialog::BreedingRulesDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::BreedingRulesDialog>())
{
    m_ui->setupUi(this);
    m_ui->cboRuleSet->addItems(BreedingRules::ruleSetNames());
    connect(m_ui->cboRuleSet, &QComboBox::currentIndexChanged, this, &BreedingRulesDialog::enableCustom);
    connect(m_ui->btnBreedingRules, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnBreedingRules, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Starts from a default Choice, so the form and the custom group's enabled state are
    // consistent before any caller sets a choice.
    setChoice(BreedingRules::Choice());
}

BreedingRulesDialog::~BreedingRulesDialog() = default;

void BreedingRulesDialog::setChoice(const BreedingRules::Choice &choice)
{
    m_ui->cboRuleSet->setCurrentIndex(choice.ruleSet);
    m_ui->spnCoiLimit->setValue(choice.coiLimit);
    m_ui->spnAvkFloor->setValue(choice.avkFloor);
    m_ui->spnClosest->setValue(choice.closest);
    // Called directly because setCurrentIndex emits currentIndexChanged only when the index
    // changes; with the same rule set as before, the connected slot would not run.
    enableCustom();
    m_ui->cboRuleSet->setFocus();
}

BreedingRules::Choice BreedingRulesDialog::choice() const
{
    BreedingRules::Choice choice;
    choice.ruleSet = m_ui->cboRuleSet->currentIndex();
    // Through the settings file's form, so that what is kept is what is judged.
    choice.coiLimit = BreedingRules::coiLimitFromText(BreedingRules::coiLimitText(m_ui->spnCoiLimit->value()));
    choice.avkFloor = m_ui->spnAvkFloor->value();
    choice.closest = m_ui->spnClosest->value();
    return choice;
}

void BreedingRulesDialog::enableCustom()
{
    // Only the Custom rule set uses the spin boxes; for presets they keep their values but cannot
    // be edited.
    m_ui->grpCustom->setEnabled(m_ui->cboRuleSet->currentIndex() == BreedingRules::Custom);
}
