/*
 * Connects every part's routes to the main window by calling each part's connector once, in the
 * header's order.
 */
#include "app/routes/routes.h"

namespace tabulo {

void connectAllRoutes(MainWindow& w)
{
    connectWindowRoutes(w);
    connectWorksheetRoutes(w);
    connectDrawingRoutes(w);
    connectTextRoutes(w);
    connectEditingRoutes(w);
    connectCalcRoutes(w);
    connectExchangeRoutes(w);
    connectTableRoutes(w);
    connectOutputRoutes(w);
}

}  // namespace tabulo
