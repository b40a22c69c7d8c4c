/*
 * Gives the shared front-end pointer its storage, starting as null.
 */
#include "data/GameServiceReports.h"

GameServiceReports* GameServiceReports::instance = nullptr;
