/*
 * Holds the fixed version-history pages, one per module, each with an internal name, a title and
 * its text. They are built once and returned by reference to the window that lists them in this
 * order.
 */
#include "HistoricoVersoesTextos.h"

namespace quiral {

const std::vector<PaginaHistorico>& paginasHistoricoVersoes() {
    // A function-local static is initialised on the first call, in a thread-safe way under C++11.
    // Every call returns the same vector, which lives until the program exits.
    static const std::vector<PaginaHistorico> paginas{
        {"tsTabelasBasicas", "Tabelas Básicas",
         "Versão 1.0.0\n"
         "- Cadastro de clientes com suas transportadoras e grupos de pesquisa.\n"
         "- Perfis de pesquisa com o número mínimo de referências por cliente.\n"},
        {"tsMonitoracao", "Monitoração",
         "Versão 1.0.0\n"
         "- Acompanhamento das viagens monitoradas pela central.\n"
         "- Registro das ocorrências com data, hora e operador.\n"},
        {"tsFaturamento", "Faturamento",
         "Versão 1.0.0\n"
         "- Faturamento mensal das pesquisas concluídas por cliente.\n"},
        {"tsRelatorios", "Relatórios",
         "Versão 1.0.0\n"
         "- Relatórios de pesquisas por período, cliente e situação.\n"
         "- Escolha entre o servidor de produção e o de histórico.\n"},
        {"tsPesquisa", "Pesquisa",
         "Versão 1.0.0\n"
         "- Fila de solicitações agrupada por faixa de horário e pintada pelo tempo de espera.\n"
         "- Reserva das pesquisas como tarefas do operador.\n"
         "- Registro de referências pessoais e comerciais, antecedentes criminais, DETRAN, CNH e "
         "situação na Receita Federal.\n"
         "- Conclusão da solicitação com senha de consulta e validade provisória.\n"
         "- Consulta, reabertura e exclusão de solicitações.\n"},
    };
    return paginas;
}

} // namespace quiral
