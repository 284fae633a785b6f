/*
 * Passes the command line to janela::executar and returns its result.
 */
#include "janela/principal.hpp"

int main(int argc, char** argv) { return janela::executar(argc, argv); }
