/*
 * Collects, through a replaced message handler, the warnings Qt's model tester reports, for a test
 * to read.
 */
#include "VerificadorModelo.h"

#include <cstring>

namespace quiral::test {

namespace {

// Qt reports through a process-wide handler; one checker at a time collects.
QStringList& falhasColetadas() {
    static QStringList falhas;
    return falhas;
}

void coleta(QtMsgType, const QMessageLogContext& contexto, const QString& mensagem) {
    if (contexto.category && std::strcmp(contexto.category, "qt.modeltest") == 0)
        falhasColetadas() << mensagem;
}

} // namespace

// The comma expression clears earlier failures and installs the collector before verificador_ is
// built, so problems found while it attaches are caught; the old handler is restored in the
// destructor.
VerificadorModelo::VerificadorModelo(QAbstractItemModel* modelo)
    : anterior_((falhasColetadas().clear(), qInstallMessageHandler(coleta))),
      verificador_(modelo, QAbstractItemModelTester::FailureReportingMode::Warning) {}

VerificadorModelo::~VerificadorModelo() {
    qInstallMessageHandler(anterior_);
}

const QStringList& VerificadorModelo::falhas() const {
    return falhasColetadas();
}

} // namespace quiral::test
