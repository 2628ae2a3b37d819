// The AutoShade rendering resolution stage (multi-mode drivers only).
#pragma once

void editShadeResolution();
