#include "queue/tree/FormatosPainel.h"

#include <cstdlib>

namespace quiral {

QString formataCodigoSolicitacao(qint64 codigo) {
    QString digitos = QString::number(std::llabs(codigo)).rightJustified(6, '0');
    for (qsizetype posicao = digitos.size() - 3; posicao > 0; posicao -= 3)
        digitos.insert(posicao, '.');
    return codigo < 0 ? "-" + digitos : digitos;
}

QString formataDataHora(const QDateTime& momento) {
    return momento.toString("dd/MM/yyyy HH:mm:ss");
}

QString formataData(const QDateTime& momento) {
    return momento.toString("dd/MM/yyyy");
}

QString formataCpf(const QString& digitos) {
    return digitos.mid(0, 3) + "." + digitos.mid(3, 3) + "." + digitos.mid(6, 3) + "-" + digitos.mid(9, 2);
}

} // namespace quiral
