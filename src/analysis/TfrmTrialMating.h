#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TfrmTrialMating; }

// Asks for the names of the planned litter's sire and dam, prefilled from
// their pedigree files' headers for the user to correct.
class TfrmTrialMating : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrialMating(QWidget *parent = nullptr);
    ~TfrmTrialMating() override;

    void setNames(const QString &sire, const QString &dam);
    QString sireName() const;
    QString damName() const;

private:
    std::unique_ptr<Ui::TfrmTrialMating> m_ui;
};
