#pragma once
#include <QString>

// Writes the pedigree shown in the entry window as an HTML page to path;
// 1 or -1 (an existing file is then left as it was).
int ExportPedigreeHtml(const QString &path);
