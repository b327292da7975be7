#pragma once
#include "analysis/PedigreeAnalysis.h"

#include <QDialog>
#include <memory>

class QTableWidget;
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

signals:
    // The boxes of the dog selected in a table, to be framed in the entry
    // window; empty when no dog is selected or the window closes.
    void framesRequested(const QStringList &slotNames);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void copyToClipboard();
    void frameSelectedDog(QTableWidget *table);
    void setFrames(const QStringList &slotNames);
    void clearSelections();

    std::unique_ptr<Ui::TfrmAnalysis> m_ui;
    PedigreeAnalysis::Result m_result;
    QString m_pedigreeName;
    QStringList m_framed;  // the slots last asked to be framed
};
