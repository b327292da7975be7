#pragma once
#include <QString>

class QWidget;

// Fills the entry window from the pedigree file at path; 1 or -1.
int OpenPedigree(const QString &path);
// Writes the entry window into the pedigree file at path; 1 or -1.
int SavePedigree(const QString &path);

// The error boxes of the commands that open or save a pedigree.
void reportOpenFailure(QWidget *parent);
void reportSaveFailure(QWidget *parent);
