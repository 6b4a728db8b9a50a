// Windows has no X window properties: nothing of this file is built there.
