#include "net/gravacao_em_rede.h"

#include "sessions/regras_no_resumo.h"

#include "net/bits_de_comando.h"
#include "settings/ajustes.h"
#include "state/passo.h"
#include "state/resumo.h"

namespace {

Comando com_enter()
{
    Comando c;
    c.enter = true;
    return c;
}

} // namespace

Estado inicio_da_rede(const Regras& regras)
{
    Estado e = estado_inicial(regras);
    passo(e, com_enter());
    return e;
}

Regras regras_da_rede(const Opcoes& o)
{
    return {o.giro_centrado, o.ponteiro_ao_mover, o.esc_uma_vez, o.regata, o.curso, false, o.serie};
}

GravacaoEmRede::GravacaoEmRede(std::FILE* f, const std::string& nome, const Opcoes& o)
    : escritor_(f, nome, BARCOS_VERSION, escrever_ajustes(com_niveis_ditos(o))),
      estado_(estado_inicial(regras_da_rede(o))),
      resumo_(resumo_inicial)
{
    escritor_.misturar(mistura(o));
    trecho(com_enter());
}

void GravacaoEmRede::trecho(const Comando& c)
{
    passo(estado_, c);
    resumo_ = resumo_do_estado(resumo_, estado_);
    escritor_.passada(c, resumo_);
}

void GravacaoEmRede::passada(const Entradas& e) { trecho(comando_dos_bits(e)); }

bool GravacaoEmRede::terminar()
{
    // After the play loop's end: Escape let go (one press per screen), the
    // menu's pass goes on, then Escape in the menu: a few stretches at most.
    // A game cut short (the peer lost) is kept as it stopped.
    const bool acabou = estado_.tela != Tela::JOGO || estado_.esperando_esc;
    for (int i = 0; acabou && i < 8 && estado_.tela != Tela::FIM; ++i) {
        Comando c;
        c.esc = estado_.tela == Tela::RAIZ && estado_.retomada == Retomada::TOPO;
        trecho(c);
    }
    escritor_.terminar(resumo_);
    return !escritor_.falhou();
}
