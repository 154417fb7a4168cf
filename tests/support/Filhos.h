#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

namespace quiral::test {

// The child of that name and type, or a failure of the test that asked (GoogleTest reports the
// exception): a renamed control fails one test instead of crashing the suite.
template <typename T> T& filho(const QObject& pai, const QString& nome) {
    T* achado = pai.findChild<T*>(nome);
    if (!achado)
        throw std::runtime_error("sem o controle " + nome.toStdString() + " em " +
                                 pai.objectName().toStdString());
    return *achado;
}

} // namespace quiral::test
