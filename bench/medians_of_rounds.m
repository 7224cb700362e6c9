## seconds = medians_of_rounds (runs, rounds): the median CPU time of each
## function handle in the cell array runs, timed in rounds that take each
## in turn, so that a slow patch of the machine falls on all of them.
function seconds = medians_of_rounds (runs, rounds)
  times = zeros (rounds, numel (runs));
  for round = 1:rounds
    for i = 1:numel (runs)
      times(round, i) = cpu_seconds (runs{i});
    endfor
  endfor
  seconds = median (times, 1);
endfunction
