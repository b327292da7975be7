#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TrialMatingDialog; }

// Asks for the names of the planned litter's sire and dam, prefilled from
// their pedigree files' headers for the user to correct.
class TrialMatingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TrialMatingDialog(QWidget *parent = nullptr);
    ~TrialMatingDialog() override;

    void setNames(const QString &sire, const QString &dam);
    QString sireName() const;
    QString damName() const;

private:
    std::unique_ptr<Ui::TrialMatingDialog> m_ui;
};
