/*
 * Notes a run's commands and sails the kept ghost beside it. comecar clears the last run and may
 * load a ghost, seguir moves both on by one pass, and desenhar lays the ghost's boat over the
 * buffer. The paled frame is kept between draws, since paling it takes several passes over the
 * pixels.
 */
#include "race_screen/fantasma_na_tela.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pastas.h"
#include "race_screen/arquivo_do_fantasma.h"

namespace {

// The largest frame of the boat, upright or lying.
constexpr int lado_do_quadro = 177;

} // namespace

FantasmaNaTela::FantasmaNaTela()
    : quadro_(create_bitmap(lado_do_quadro, lado_do_quadro)),
      palido_(create_bitmap(lado_do_quadro, lado_do_quadro))
{
}

FantasmaNaTela::~FantasmaNaTela()
{
    destroy_bitmap(quadro_);
    destroy_bitmap(palido_);
}

void FantasmaNaTela::comecar(int curso, bool centrado, bool ler)
{
    // Dropped before the early returns, so that a run without a ghost never shows the one before.
    corrida_.reset();
    melhor_.reset();
    esta_ = {curso, centrado, 0, 0, {}};
    if (!ler)
        return;
    const auto caminho = caminho_do_fantasma(pasta_de_estado(), pasta_de_casa(), curso);
    if (!caminho)
        return;
    std::string aviso;
    melhor_ = carregar_fantasma(*caminho, curso, centrado, aviso);
    if (!aviso.empty())
        std::fprintf(stderr, "barcos: %s\n", aviso.c_str());
    if (melhor_)
        corrida_.emplace(*melhor_);
}

void FantasmaNaTela::seguir(bool passou, std::uint8_t lance)
{
    // A held pass adds no command and moves no ghost, which keeps the two in step.
    if (!passou)
        return;
    // Past the limit the run goes on, but its commands are no longer noted.
    if (esta_.lances.size() < max_passadas_do_fantasma)
        esta_.lances.push_back(lance);
    if (corrida_ && !corrida_->regata.terminada)
        corrida_->passo();
}

void FantasmaNaTela::desenhar(BITMAP* buffer, BITMAP* folha)
{
    // Translucent drawing here needs more than 8 bits a pixel.
    if (!corrida_ || corrida_->regata.terminada || !folha || bitmap_color_depth(buffer) <= 8)
        return;
    const Barco& b = corrida_->barcos[0];
    // The boat's frame paled towards white, painted again only when the
    // ghost turns to another frame.
    if (b.sx != pintado_sx_ || b.sy != pintado_sy_) {
        clear_to_color(quadro_, bitmap_mask_color(quadro_));
        // The sheet's frame is taken at twice the boat's size and halved.
        masked_stretch_blit(folha, quadro_, b.sx, b.sy, 2 * b.l, 2 * b.h, 0, 0, b.l, b.h);
        clear_to_color(palido_, bitmap_mask_color(palido_));
        // Level 150 of 255 towards white: a black channel comes out near 150.
        set_trans_blender(255, 255, 255, 0);
        draw_lit_sprite(palido_, quadro_, 0, 0, 150);
        pintado_sx_ = b.sx;
        pintado_sy_ = b.sy;
    }
    // Laid over at half strength.
    set_trans_blender(0, 0, 0, 128);
    draw_trans_sprite(buffer, palido_, b.x, b.y);
}
