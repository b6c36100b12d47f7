// The hosts of the embedding documents, built against an installed copy: the map is offered, and the day pager runs
// in the host's own loop until it has painted a frame, without a display.
#include "Days.h"

#include <iostream>

void offerStreetMap();
void runMyLoop(const Ref<ViewController>& screen);
extern int paintedAreas;

int main()
{
    offerStreetMap();
    runMyLoop(make<NavigationController>(make<Days>()));
    std::cout << (paintedAreas > 0 ? "Painted the day\n" : "Painted nothing\n");
    return paintedAreas > 0 ? 0 : 1;
}
