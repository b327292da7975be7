#pragma once
#include "analysis/MatingPlan.h"

#include <QDialog>
#include <QSet>
#include <QTimer>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The mating planner: the library's sires and dams to check, a depth, and a
// table of every checked sire with every checked dam. Modeless; the figures
// are worked out on worker threads while the breeder goes on choosing.
class MatingPlannerWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MatingPlannerWindow(QWidget *parent = nullptr);
    ~MatingPlannerWindow() override;

    // The library to plan from (empty or none: the window says so). The
    // checked dogs stay checked where the new run still has them.
    void setSnapshot(std::shared_ptr<const Library::Snapshot> snapshot);
    void setRules(const BreedingRuleChoice &rules);

signals:
    // cmdTrialMating: the selected row's dogs of the given library run.
    void trialMatingRequested(const std::shared_ptr<const Library::Snapshot> &snapshot, int sire, int dam);

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLists();
    void applyFilter();
    void choiceChanged();
    // The figures known so far no longer hold (another library run, depth
    // or rules).
    void figuresChanged();
    void arrived(const QList<MatingPlan::Mating> &found);
    void plan();
    void showProgress(int done, int total);
    void requestTrialMating();
    // Checks or clears the dogs the filter shows in the list.
    void checkListed(QListWidget *list, Qt::CheckState state);
    // Home and End go to the first and last dog shown; Space acts only on
    // a dog shown.
    bool eventFilter(QObject *watched, QEvent *event) override;
    QList<int> checkedDogs(const QListWidget *list) const;
    QSet<QString> checkedKeys(const QListWidget *list) const;

    QLabel *m_status = nullptr;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_sires = nullptr;
    QListWidget *m_dams = nullptr;
    QComboBox *m_depth = nullptr;
    QTableView *m_table = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_trialMating = nullptr;
    MatingPlan::TableModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    MatingPlan::Run m_run;
    QTimer m_replan;  // one new run for a burst of checks
    std::shared_ptr<const Library::Snapshot> m_snapshot;
    BreedingRuleChoice m_rules;
    // The matings worked out for the current library run, depth and rules,
    // so that checking one more dog computes only its matings.
    QHash<QPair<int, int>, MatingPlan::Mating> m_known;
    int m_knownAtStart = 0;  // matings of the table that came from m_known
};
