#pragma once
#include "analysis/DeepFigures.h"
#include "analysis/PedigreeAnalysis.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QTableWidget;
namespace Ui { class AnalysisWindow; }

// The analysis window: the figures of one pedigree, shown without blocking
// the entry window. Its owner feeds it a fresh result whenever the pedigree
// changes.
class AnalysisWindow : public QDialog
{
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget *parent = nullptr);
    ~AnalysisWindow() override;

    // Wide enough for every column's heading and widest cell (at least the
    // designed size, at most the screen's available area); beside the owner
    // where its screen has room, else below it, else over it where it does
    // not cover the owner's active box. Wider figures shown later widen it
    // again, unless the breeder has resized it.
    void placeBeside(const QWidget *owner);
    // The width the figures need: every column of both tables whole.
    int fittingWidth() const;

    // The title: "Pedigree Analysis - " and the pedigree's name.
    void setPedigreeName(const QString &name);
    // The own dog as the copy's first line names it (see
    // PedigreeAnalysis::ownDogLine); empty for none.
    void setOwnDog(const QString &line) { m_ownDog = line; }
    // The pedigree's figures; deep, when it holds a depth, replaces the COI,
    // completeness and common ancestors with the library's over that depth.
    void showResult(const PedigreeAnalysis::Result &result, const DeepFigures::Figures &deep = {});
    // While figures for newer input are worked out: "Working out…" in place
    // of the COI and completeness until showResult().
    void showWorking();
    // Whether the depths beyond the pedigree can be chosen (a library with
    // dogs); without, the pedigree's own figures are chosen.
    void setDeeperAvailable(bool available);
    // The chosen depth: DeepFigures::kThisPedigree or a DeepAncestry depth.
    int depth() const;
    // The breeding rules' lines (BreedingRules::check).
    void showRules(const QStringList &lines);
    // What C&opy puts on the clipboard.
    QString plainText() const;

signals:
    // The boxes of the dog selected in a table, to be framed in the entry
    // window; empty when no dog is selected or the window closes.
    void framesRequested(const QStringList &slotNames);
    // Another depth was chosen in cboDepth.
    void depthChanged();
    // The window was closed or hidden.
    void hidden();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void copyToClipboard();
    void scrollContent();
    void nameForAssistiveTools();
    void frameSelectedDog(QTableWidget *table);
    void setFrames(const QStringList &slotNames);
    void clearSelections();
    void fillDepths();
    void place(bool widen);

    std::unique_ptr<Ui::AnalysisWindow> m_ui;
    PedigreeAnalysis::Result m_result;
    DeepFigures::Figures m_deep;
    PedigreeAnalysis::Page m_page;  // what the window shows and Copy gives
    QString m_pedigreeName;
    QString m_ownDog;
    QStringList m_rules;
    QSize m_designedSize;
    QPointer<const QWidget> m_owner;  // placed beside it
    int m_fittedWidth = -1;           // the width last fitted; another: the breeder's own
    QStringList m_framed;  // the slots last asked to be framed
};
