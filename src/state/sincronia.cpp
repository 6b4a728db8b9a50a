#include "state/sincronia.h"

#include "state/diferenca.h"
#include "state/passo.h"

namespace {

void copiar(const Estado& de, Estado& para) { para = de; }
void sobrepor(Estado& para, const Estado& de) { para = de; }

} // namespace

const Salvamento salvamento_por_copia = {copiar, sobrepor};

std::string passo_duplo(Estado& e, const Comando& c, const Salvamento& s)
{
    Estado salvo;
    s.salvar(e, salvo);
    passo(e, c);
    const Estado primeiro = e;
    // Rolled back over the state that moved on, as a rollback does.
    s.restaurar(e, salvo);
    passo(e, c);
    std::string d = primeira_diferenca(primeiro, e);
    e = primeiro;
    return d;
}
