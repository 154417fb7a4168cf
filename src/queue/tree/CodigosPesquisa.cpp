#include "queue/tree/CodigosPesquisa.h"

#include <QStringList>

namespace quiral {

QString textoStSolPesq(int status) {
    static const QStringList textos{"Não iniciada",
                                    "Iniciada, sem conclusões",
                                    "Em andamento, sem negativações",
                                    "Em andamento, com negativações",
                                    "Terminada, sem negativações",
                                    "Terminada, com negativações",
                                    "Aprovada, sem negativações",
                                    "Aprovada, com negativações",
                                    "Terminada, negativada"};
    return textos.value(status);
}

QString textoTpPesq(int tipo) {
    static const QStringList textos{"Referências Pessoais", "Referências Comerciais", "Antecedentes",
                                    "Licenciamento",        "Proprietário",           "CNH",
                                    "Receita Federal"};
    return textos.value(tipo);
}

// Built once: a queue load asks for a text per item.
QString textoStPesq(int status, bool reservadaPorMim) {
    static const QString naoIniciada = "Não iniciada";
    static const QString reservada = "Reservada";
    static const QString reservadaParaOutro = "Reservada para outro usuário";
    static const QString aprovada = "Aprovada";
    static const QString naoIndicada = "Não indicada";
    switch (status) {
    case 0:
        return naoIniciada;
    case 1:
        return reservadaPorMim ? reservada : reservadaParaOutro;
    case 2:
        return aprovada;
    case 3:
        return naoIndicada;
    default:
        return {};
    }
}

} // namespace quiral
