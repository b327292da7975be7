#pragma once
// Finding widgets and actions by objectName, as users' tools find them.
#include <QObject>
#include <QString>
#include <QWidget>

// The child of parent with that objectName; a missing one stops the test run.
template <class T = QWidget>
T *named(const QObject *parent, const QString &objectName)
{
    T *child = parent->findChild<T *>(objectName);
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(objectName));
    return child;
}
