#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace tabulo::testing {

// A fresh temporary directory that is the current one while it lives; the
// current directory from before comes back before it is removed.
class CurrentTemporaryDirectory : public QTemporaryDir {
public:
    CurrentTemporaryDirectory() : m_previous(QDir::currentPath())
    {
        m_isCurrent = isValid() && QDir::setCurrent(path());
    }
    ~CurrentTemporaryDirectory() { QDir::setCurrent(m_previous); }
    CurrentTemporaryDirectory(const CurrentTemporaryDirectory&) = delete;
    CurrentTemporaryDirectory& operator=(const CurrentTemporaryDirectory&) = delete;

    bool isCurrent() const { return m_isCurrent; }

private:
    QString m_previous;
    bool m_isCurrent = false;
};

}  // namespace tabulo::testing
