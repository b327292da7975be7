#pragma once
#include <QString>

// Fills the entry window from the pedigree file at path; 1 or -1.
int OpenPedigree(const QString &path);
// Writes the entry window into the pedigree file at path; 1 or -1.
int SavePedigree(const QString &path);
