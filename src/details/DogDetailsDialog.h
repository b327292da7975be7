#pragma once
#include "core/DogDetails.h"

#include <QDialog>
#include <memory>

namespace Ui { class DogDetailsDialog; }

// Shows and edits the facts of one dog: the pedigree's own dog with all its
// facts, or an ancestor with its registration, birth date, colour and
// health. What OK gives is normalised (one line, blanks trimmed).
class DogDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    // The own dog. headerName is the header without tags: the name shown
    // (as the name box's placeholder) while no name is typed.
    DogDetailsDialog(const OwnDogFacts &own, const QString &headerName, QWidget *parent = nullptr);
    // An ancestor, by the name its box shows.
    DogDetailsDialog(const QString &dogName, const DogFacts &facts, QWidget *parent = nullptr);
    ~DogDetailsDialog() override;

    bool isOwnDog() const { return m_ownDog; }
    OwnDogFacts ownDogFacts() const;
    DogFacts facts() const;
    // The facts as they now stand differ from those the dialog was given.
    bool changed() const;

private:
    DogDetailsDialog(bool ownDog, QWidget *parent);
    void showFacts(const DogFacts &facts);

    std::unique_ptr<Ui::DogDetailsDialog> m_ui;
    bool m_ownDog = false;
    OwnDogFacts m_given;  // normalised
};
