#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>

namespace quiral::test {

// Qt's model checker watching a model for the life of the object; what it finds wrong is
// collected instead of aborting the test program, for the test to expect none.
class VerificadorModelo {
public:
    explicit VerificadorModelo(QAbstractItemModel* modelo);
    ~VerificadorModelo();
    VerificadorModelo(const VerificadorModelo&) = delete;
    VerificadorModelo& operator=(const VerificadorModelo&) = delete;

    const QStringList& falhas() const;

private:
    QtMessageHandler anterior_;
    QAbstractItemModelTester verificador_;
};

} // namespace quiral::test
