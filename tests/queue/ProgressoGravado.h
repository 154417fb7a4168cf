#pragma once

#include "queue/tree/CarregadorArvore.h"

#include <QStringList>

namespace quiral::test {

// The progress of a load as lines: "mostra"/"esconde", "inicia N", and each step's text.
class ProgressoGravado : public ProgressoCarga {
public:
    void mostra(bool visivel) override { passos << (visivel ? "mostra" : "esconde"); }
    void inicia(int maximo) override { passos << "inicia " + QString::number(maximo); }
    void avanca(const QString& texto) override { passos << texto; }
    QStringList passos;
};

} // namespace quiral::test
