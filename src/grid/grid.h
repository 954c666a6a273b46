// Editing grids: the view of a TextGrid, grid operations, value rules and value lists.
#pragma once
