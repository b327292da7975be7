#include "WindowFixture.h"
QTEST_MAIN(QObject)
