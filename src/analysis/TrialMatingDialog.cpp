/*
 * Asks for the planned litter's sire and dam names. The button box's accept and reject roles close
 * the dialog through accept() and reject(), and the names are read back with their white space
 * tidied.
 */
#include "analysis/TrialMatingDialog.h"

#include "ui_TrialMatingDialog.h"

#include <QPushButton>

TrialMatingDialog::TrialMatingDialog(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TrialMatingDialog>())
{
    m_ui->setupUi(this);
    setAccessibleDescription(m_ui->lblExplain->text());
    m_ui->txtSireName->setAccessibleName(QStringLiteral("Sire's name"));
    m_ui->txtDamName->setAccessibleName(QStringLiteral("Dam's name"));
    connect(m_ui->btnTrialMating, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnTrialMating, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TrialMatingDialog::~TrialMatingDialog() = default;

void TrialMatingDialog::setNames(const QString &sire, const QString &dam)
{
    m_ui->txtSireName->setText(sire);
    m_ui->txtDamName->setText(dam);
    // Each box shows the beginning of its name; the sire's is selected with
    // the caret at its start, ready to be typed over.
    m_ui->txtSireName->setSelection(int(sire.size()), -int(sire.size()));
    m_ui->txtDamName->setCursorPosition(0);
    m_ui->txtSireName->setFocus();
}

QString TrialMatingDialog::sireName() const
{
    // simplified() trims the ends and turns each inner run of white space into one space, so "
    // Rex   of Hill " reads "Rex of Hill".
    return m_ui->txtSireName->text().simplified();
}

QString TrialMatingDialog::damName() const
{
    return m_ui->txtDamName->text().simplified();
}
