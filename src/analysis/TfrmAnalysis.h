#pragma once
#include "analysis/PedigreeAnalysis.h"

#include <QDialog>
#include <memory>

namespace Ui { class TfrmAnalysis; }

// The analysis window: the figures of one pedigree, shown without blocking
// the entry window. Its owner feeds it a fresh result whenever the pedigree
// changes.
class TfrmAnalysis : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAnalysis(QWidget *parent = nullptr);
    ~TfrmAnalysis() override;

    // The title: "Pedigree Analysis - " and the pedigree's name.
    void setPedigreeName(const QString &name);
    void showResult(const PedigreeAnalysis::Result &result);
    // What C&opy puts on the clipboard.
    QString plainText() const;

private:
    void copyToClipboard();
    void nameForAssistiveTools();

    std::unique_ptr<Ui::TfrmAnalysis> m_ui;
    PedigreeAnalysis::Result m_result;
    QString m_pedigreeName;
};
