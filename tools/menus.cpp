/*
 * Builds the 800 x 600 menu pictures in layers: a painter starts from a sunset seascape, then lays
 * a board, buttons and text over it, so the order of calls decides what covers what. Text is
 * turned into a mask first and then placed by the middle of its capitals. Button corners are fixed
 * pixel numbers that describe hot zones, so a button and its zone have to move together. The water
 * is sampled from the tile behind sea_colour, which is painted once and shared by the scenes.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/folha_de_barco.h"

namespace {

const Rgb kInk{20, 14, 8};

// Sunset sky over the open sea, horizon at row horizon.
Canvas scene(int horizon, int sun_x)
{
    Canvas c(800, 600);
    const Rgb zenith{12, 20, 58}, high{54, 62, 128}, low{236, 146, 104}, haze{196, 140, 130};
    const double sun_r = 44;
    for (int y = 0; y < horizon; ++y) {
        const double t = double(y) / horizon;
        // Both gradients equal high at t = 0.55, so the join shows no seam; with the horizon at
        // 206 it falls between rows 113 and 114.
        const Rgb sky = t < 0.55 ? mix(zenith, high, t / 0.55) : mix(high, low, (t - 0.55) / 0.45);
        for (int x = 0; x < 800; ++x) {
            // The sun's centre lies 6 rows below the horizon and this loop stops at the horizon,
            // so only the upper part of the disc is painted: rows 169 to 205 for a horizon of 206.
            const double d = std::hypot(x - sun_x, y - horizon - 6.0);
            Rgb p = mix(sky, Rgb{255, 200, 140}, 0.55 * std::exp(-d / 90));
            if (d < sun_r)
                p = mix(Rgb{255, 236, 170}, Rgb{255, 170, 90}, (y - (horizon - sun_r)) / sun_r);
            c.at(x, y) = p;
        }
    }
    // Islands far off on the left.
    for (int x = 0; x < 800; ++x) {
        // The -5 sinks low stretches under the horizon: when hill is below 1 the loop starts at or
        // past the horizon and draws nothing, which leaves gaps between islands. Coming after the
        // sky, the islands cover the sun where they meet.
        const double hill = 26 * smoothstep(0.50, 0.85, noise(x, 0, 90, 1, 0, 41)) +
                            6 * noise(x, 0, 17, 1, 0, 42) - 5;
        if (x < 330)
            for (int y = horizon - static_cast<int>(hill); y < horizon; ++y)
                c.at(x, y) = mix(Rgb{38, 34, 66}, Rgb{70, 52, 82}, double(horizon - y) / 30);
    }
    // The sea in perspective: far rows squeezed and fading into the haze,
    // with the sun's path glittering on it.
    for (int y = horizon; y < 600; ++y) {
        // Starts at 1 on the horizon row, so dist falls from 300 there to about 3 at the foot of
        // the picture when the horizon is 206.
        const double z = y - horizon + 1.0;
        const double dist = 1200.0 / (z + 3);
        // Detail fades out towards the horizon, where it would only flicker.
        const double detail = smoothstep(4, 140, z);
        const Rgb far = mix(haze, Rgb{26, 60, 110}, smoothstep(0, 60, z));
        for (int x = 0; x < 800; ++x) {
            // One screen column spans dist / 12 tile columns, 25 at the horizon and about a
            // quarter at the bottom, spreading from column 400. The results run far outside 0..799
            // and may be negative; sea_colour mirrors and wraps them.
            const int wx = static_cast<int>(std::floor((x - 400) * dist / 12 + 400));
            const int wy = static_cast<int>(std::floor(dist * 8));
            Rgb p = mix(far, sea_colour(wx, wy), 0.15 + 0.85 * detail);
            // The path widens towards the viewer: its falloff distance is 10.5 columns at z = 1
            // and 60 at z = 100.
            const double path = std::exp(-std::fabs(x - sun_x) / (10 + 0.5 * z));
            const double glitter = noise(x, y, 5, 1.5, 0, 52) * noise(x, y, 23, 3, 0, 53);
            p = mix(p, Rgb{255, 220, 160}, path * smoothstep(0.30, 0.55, glitter));
            c.at(x, y) = p;
        }
    }
    return c;
}

// A board with a border; its inside is a plain vertical gradient, the same
// along every row, so that the menu cursor reads well on it.
void panel(Canvas& c, int x0, int y0, int x1, int y1, int r, Rgb top, Rgb bottom, Rgb border,
           int bw)
{
    // Corners are inclusive, and y1 must be greater than y0 because the gradient divides by their
    // difference.
    for (int y = y0; y <= y1; ++y) {
        const Rgb fill = mix(top, bottom, double(y - y0) / (y1 - y0));
        for (int x = x0; x <= x1; ++x) {
            if (!in_rounded_rect(x, y, x0, y0, x1, y1, r))
                continue;
            // The radius shrinks with the inset to keep the border even round the corners, and
            // stays at least 1 when bw reaches r.
            const bool inner = in_rounded_rect(x, y, x0 + bw, y0 + bw, x1 - bw, y1 - bw, std::max(1, r - bw));
            const bool edge = !in_rounded_rect(x, y, x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(1, r - 1));
            // The ink edge is tested first and takes the outermost pixel of the border, so bw = 4
            // leaves one pixel of ink and three of border colour.
            c.at(x, y) = edge ? kInk : (inner ? fill : border);
        }
    }
}

// Text mask glyph rows: the capitals fill rows 2..8 of each 10-row line.
int glyph_middle(const Mask& m) { return m.h * 11 / 20; }

void centred(Canvas& c, const std::string& text, int steps, int cx, int cy, const LabelStyle& s)
{
    const Mask m = text_mask(text, steps);
    // cy is the middle of the capitals, not of the mask: a mask 40 rows high starts 22 rows above
    // cy.
    paint_label(c, m, cx - m.w / 2, cy - glyph_middle(m), s);
}

void from_left(Canvas& c, const std::string& text, int steps, int x, int cy, const LabelStyle& s)
{
    // No trimming is done here, so leading spaces in the text serve as an indent, as in the key
    // lines of the credits.
    const Mask m = text_mask(text, steps);
    paint_label(c, m, x, cy - glyph_middle(m), s);
}

const LabelStyle kTitle{{255, 238, 150}, {236, 132, 36}, {44, 22, 10}, 4, {10, 6, 20}, 6, 6, 0.55};
const LabelStyle kButton{{255, 246, 200}, {250, 196, 80}, {16, 12, 30}, 2, {0, 0, 0}, 3, 3, 0.6};
const LabelStyle kPlain{{236, 240, 248}, {200, 210, 228}, {10, 14, 34}, 2, {}, 0, 0, 0};
const LabelStyle kGold{{255, 230, 140}, {240, 170, 60}, {10, 14, 34}, 2, {}, 0, 0, 0};

// A button filling a hot zone, inset so that nothing of it leaves the zone.
void button(Canvas& c, int x0, int y0, int x1, int y1, const std::string& label)
{
    panel(c, x0 + 4, y0 + 3, x1 - 4, y1 - 3, 9, Rgb{40, 88, 150}, Rgb{20, 46, 96}, Rgb{150, 196, 236},
          2);
    // Adding 1 rounds an odd sum up: columns 200 to 603 give 402.
    centred(c, label, 3, (x0 + x1 + 1) / 2, (y0 + y1 + 1) / 2, kButton);
}

const Rgb kBoardTop{16, 32, 66}, kBoardBottom{8, 20, 46}, kBoardEdge{170, 196, 228};

} // namespace

Canvas paint_root_menu(bool english)
{
    Canvas c = scene(206, 630);
    centred(c, "BARCOS", 4, 400, 88, kTitle);
    centred(c, english ? "A RACE FOR TWO" : "UMA REGATA PARA DOIS", 2, 400, 160, kPlain);
    panel(c, 60, 236, 740, 478, 16, kBoardTop, kBoardBottom, kBoardEdge, 4);
    button(c, 260, 266, 534, 320, english ? "PLAY" : "JOGAR");
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // \x89 escape. The two bytes are a capital E with an acute accent in UTF-8.
    button(c, 200, 335, 603, 384, english ? "CREDITS" : "CR\xc3\x89" "DITOS");
    button(c, 290, 402, 481, 448, english ? "QUIT" : "SAIR");
    centred(c, english ? "ARROWS AND ENTER, OR THE MOUSE" : "SETAS E ENTER, OU O MOUSE", 2, 400,
            540, kPlain);
    return c;
}

Canvas paint_race_menu(bool english)
{
    // The buttons fill the hot zones of src/state/zonas.h.
    Canvas c = scene(206, 630);
    centred(c, "BARCOS", 4, 400, 88, kTitle);
    centred(c, english ? "A RACE FOR TWO" : "UMA REGATA PARA DOIS", 2, 400, 160, kPlain);
    // Slightly taller than the root menu's board, to hold four buttons 58 rows apart.
    panel(c, 60, 232, 740, 484, 16, kBoardTop, kBoardBottom, kBoardEdge, 4);
    button(c, 260, 248, 534, 294, english ? "PLAY" : "JOGAR");
    button(c, 230, 306, 570, 352, english ? "RECORDS" : "RECORDES");
    button(c, 200, 364, 603, 410, english ? "CREDITS" : "CR\xc3\x89" "DITOS");
    button(c, 290, 422, 481, 468, english ? "QUIT" : "SAIR");
    centred(c, english ? "ARROWS AND ENTER, OR THE MOUSE" : "SETAS E ENTER, OU O MOUSE", 2, 400,
            540, kPlain);
    return c;
}

Canvas paint_records(bool english)
{
    // A board the game writes the records on, and the way back where the
    // credits have it.
    Canvas c = scene(120, 140);
    centred(c, "BARCOS", 3, 400, 52, kTitle);
    // Ends at row 520, above the button; the credits' board runs on to 592 and lies behind it.
    // Only the sun's tip, rows 83 to 99, clears the top of either board.
    panel(c, 50, 100, 750, 520, 16, kBoardTop, kBoardBottom, kBoardEdge, 4);
    centred(c, english ? "RECORDS" : "RECORDES", 3, 400, 136, kGold);
    button(c, 260, 533, 524, 575, english ? "BACK" : "VOLTAR");
    return c;
}

Canvas paint_credits(bool english)
{
    // The lines, Portuguese and English.
    const auto t = [english](const char* pt, const char* en) { return english ? en : pt; };
    Canvas c = scene(120, 140);
    centred(c, "BARCOS", 3, 400, 52, kTitle);
    panel(c, 50, 100, 750, 592, 16, kBoardTop, kBoardBottom, kBoardEdge, 4);
    centred(c, t("CR\xc3\x89" "DITOS", "CREDITS"), 3, 400, 136, kGold);
    // These tints follow the hulls of kPlayer1 and kPlayer2, so a change of boat colour needs a
    // matching one here.
    const LabelStyle red{{255, 150, 140}, {230, 80, 70}, {10, 14, 34}, 2, {}, 0, 0, 0};
    const LabelStyle blue{{160, 200, 255}, {90, 150, 240}, {10, 14, 34}, 2, {}, 0, 0, 0};
    from_left(c, t("CONTROLES", "CONTROLS"), 2, 90, 186, kGold);
    from_left(c, t("Jogador 1, barco vermelho:", "Player 1, red boat:"), 2, 90, 220, red);
    from_left(c, t("  setas: cima, baixo, esquerda, direita", "  arrows: up, down, left, right"), 2,
              90, 246, kPlain);
    from_left(c, t("Jogador 2, barco azul:", "Player 2, blue boat:"), 2, 90, 282, blue);
    from_left(c, t("  teclas W, S, A, D, na mesma ordem", "  keys W, S, A, D, in the same order"), 2,
              90, 308, kPlain);
    from_left(c, t("Esc: sai da tela atual", "Esc: leaves the current screen"), 2, 90, 344, kPlain);
    from_left(c, t("Menu: setas e Enter, ou o mouse", "Menu: arrows and Enter, or the mouse"), 2, 90,
              370, kPlain);
    from_left(c, t("Feito com a biblioteca Allegro 4", "Made with the Allegro 4 library"), 2, 90, 424,
              kGold);
    from_left(c, t("Um jogo para dois, no mesmo teclado", "A game for two, on one keyboard"), 2, 90,
              450, kPlain);
    from_left(c, t("Feito pelos desenvolvedores do Barcos", "Made by the Barcos developers"), 2, 90, 476,
              kPlain);
    // The two boats, bows towards the way back.
    const Canvas one = paint_boat_sheet(kPlayer1), two = paint_boat_sheet(kPlayer2);
    const folha_de_barco::Quadro& r = folha_de_barco::direita;
    const folha_de_barco::Quadro& l = folha_de_barco::esquerda;
    // Only one frame is taken from each sheet: the right-facing one for the left boat, the
    // left-facing one for the right boat. At 111 columns wide, both stand 110 columns from their
    // side of the picture.
    stamp(c, one, r.x, r.y, r.l, r.h, 110, 534, 111, 40);
    stamp(c, two, l.x, l.y, l.l, l.h, 579, 534, 111, 40);
    button(c, 260, 533, 524, 575, t("VOLTAR", "BACK"));
    return c;
}
