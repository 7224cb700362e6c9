## octave-cli bench/compare_ncx2pdf.m MODULE_DIR
## Times kelvaro and kelvaro_ncx2pdf (from MODULE_DIR) against the
## statistics package's ncx2pdf on 2e5 samples with x and lambda uniform in
## [0.1, 500] and df 3.5, kelvaro at tol 1e-300, where every density is
## accurate, and kelvaro_ncx2pdf in both scales: medians of 5 interleaved
## rounds, CPU time, and the largest relative difference to ncx2pdf. Then ncx2pdf's and kelvaro_ncx2pdf's
## largest relative errors on the reference table's normal densities
## inside the domain.

args = argv ();
## The helpers (prepare_comparison.m, medians_of_rounds.m) sit beside it.
addpath (args{1}, fileparts (mfilename ("fullpath")));
prepare_comparison ();
count = 2e5;
x = 0.1 + 499.9 * rand (count, 1);
lambda = 0.1 + 499.9 * rand (count, 1);
df = 3.5;
ours = @() kelvaro (x, lambda, df, 1000, 1e-300, gammaln (df / 2));
theirs = @() ncx2pdf (x, df, lambda);
accurate = @() kelvaro_ncx2pdf (x, df, lambda);
accurate_log = @() kelvaro_ncx2pdf (x, df, lambda, "log");

rounds = 5;
per_sample = ...
    medians_of_rounds ({ours, theirs, accurate, accurate_log}, rounds) / ...
    count * 1e9;

density = ours ();
reference = theirs ();
relative = abs (density - reference) ./ reference;
printf ("Octave %s, statistics %s, %d samples, tol 1e-300 (medians of %d):\n",
        OCTAVE_VERSION, pkg ("describe", "statistics"){1}.version, count,
        rounds);
printf ("  kelvaro  %8.1f ns/sample\n", per_sample(1));
printf ("  ncx2pdf  %8.1f ns/sample\n", per_sample(2));
printf ("  kelvaro is %.2f times faster than ncx2pdf (target: at least 2)\n",
        per_sample(2) / per_sample(1));
printf ("  largest relative difference %.2g\n", max (relative(reference > 0)));
printf ("  kelvaro_ncx2pdf %8.1f ns/sample, %.2f times ncx2pdf's speed;", ...
        per_sample(3), per_sample(2) / per_sample(3));
printf (" largest relative difference %.2g\n", ...
        max (abs (accurate () - reference) ./ reference));
printf (["  kelvaro_ncx2pdf \"log\" %8.1f ns/sample, %.2f times ncx2pdf's " ...
         "speed (target for both scales: at least 5)\n"], per_sample(4), ...
        per_sample(2) / per_sample(4));

table = dlmread (fullfile (fileparts (mfilename ("fullpath")), "..", "tests", ...
                           "data", "ncx2_density_references.txt"), " ", 1, 0);
[tx, tdf, tlambda, tdensity] = num2cell (table(:, 1:4), 1){:};
## Inside the domain 0 < df <= 1e8, delta <= 1e10, x <= 1e12: beyond it
## ncx2pdf takes minutes a point.
normal = tdensity >= realmin & tdf > 0 & tdf <= 1e8 & tlambda <= 1e10 ...
         & tx <= 1e12;
for candidate = {{"ncx2pdf", @ncx2pdf}, {"kelvaro_ncx2pdf", @kelvaro_ncx2pdf}}
  [name, f] = candidate{1}{:};
  y = f (tx(normal), tdf(normal), tlambda(normal));
  printf (["  %-16s on %d reference densities: largest relative error " ...
           "%.2g, %d zero or NaN\n"], name, sum (normal), ...
          max (abs (y - tdensity(normal)) ./ tdensity(normal)), ...
          sum (! (y > 0)));
endfor
