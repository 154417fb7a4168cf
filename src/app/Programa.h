#pragma once

#include <QStringList>
#include <exception>
#include <memory>

namespace quiral {

struct AppContext;
class AmbienteSql;
class Tdm;
class TunidacDM;
class TDmPesquisasNew;
class TfrmPrincNew;

// The entry sequence: the three data modules in order, the operator, then the main window.
class Programa {
public:
    static constexpr const char* titulo = "Zelora - Módulo Pesquisas";

    explicit Programa(AppContext& contexto);
    ~Programa();

    // Runs the sequence up to the shown main window; false when start-up requested termination.
    bool inicia(const QStringList& argumentos);

    Tdm& dm() { return *dm_; }
    // The program's exception handler: a database error is explained, any other shown as it is.
    void aeGeralException(const std::exception& erro);
    TfrmPrincNew* janelaPrincipal() { return principal_.get(); }

private:
    bool terminacaoSolicitada() const;
    bool tomaOperador(const QStringList& argumentos);
    bool operadorDoLogin();
    bool conexaoDisponivel();
    std::unique_ptr<TDmPesquisasNew> criaDmPesquisas();

    AppContext& contexto_;
    std::unique_ptr<AmbienteSql> ambienteSql_;
    std::unique_ptr<Tdm> dm_;
    std::unique_ptr<TunidacDM> unidacDM_;
    std::unique_ptr<TDmPesquisasNew> dmPesquisas_;
    std::unique_ptr<TfrmPrincNew> principal_;
};

} // namespace quiral
