#include <allegro.h>

#include "Principal.h"
#include "imagens.h"

int main()
{
    try {
        Principal principal;
    } catch (const ImagemInvalida&) {
        // Already reported; the images loaded so far were released on the way out.
        return 1;
    }
    return 0;
}
END_OF_MAIN()
