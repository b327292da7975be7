#pragma once
#include <QIcon>

// An icon whose picture is read from its file the first time it is drawn,
// so that menus nobody has opened yet cost nothing at start-up.
QIcon lazyIcon(const QString &fileName);
