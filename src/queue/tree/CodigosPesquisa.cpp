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

QString textoStPesq(int status, bool reservadaPorMim) {
    switch (status) {
    case 0:
        return "Não iniciada";
    case 1:
        return reservadaPorMim ? "Reservada" : "Reservada para outro usuário";
    case 2:
        return "Aprovada";
    case 3:
        return "Não indicada";
    default:
        return {};
    }
}

} // namespace quiral
