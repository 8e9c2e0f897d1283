#pragma once

#include <QObject>
#include <QString>

// The descendant of root of type T named name. A test that asks for a
// widget the form does not have stops at once, naming it, instead of
// crashing on a null pointer later. GUI thread.
template <class T>
T *namedChild(const QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}
