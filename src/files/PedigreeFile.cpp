#include "PedigreeFile.h"

// To be built with the pedigree file format.
int OpenPedigree(const QString &path)
{
    Q_UNUSED(path)
    return -1;
}

int SavePedigree(const QString &path)
{
    Q_UNUSED(path)
    return -1;
}
