// fvwizard: converts a PDF document into a Word document, step by step.
#include "wizard/fv_shel.h"

int main(int argc, char** argv)
{
    return fv_shel_main(argc, argv);
}
